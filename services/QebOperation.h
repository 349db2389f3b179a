#pragma once

#include "services/DataResponse.h"
#include "services/QEBDispatcher.h"
#include "services/QEBLibrary.h"
#include "services/QebJson.h"
#include "services/QebRequestProvider.h"
#include "services/QebWebResponse.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace QEB {

// Hands an operation's result to its caller: the callback is posted to the main thread at most once,
// and skipped when the clients that sent the request have been replaced or destroyed by then.
template <class Result>
class QebReply
{
public:
	QebReply(QEBLibrary *lib, std::function<void(Result)> callback, std::weak_ptr<const void> owner)
		: lib(lib), callback(std::move(callback)), owner(std::move(owner))
	{
	}

	void operator()(Result result)
	{
		if (replied.exchange(true) || !callback)
			return;
		QEBDispatcher::DispatchToMainThread(
			[owner = owner, callback = callback, result = std::move(result)]() mutable {
				if (!owner.expired())
					callback(std::move(result));
			});
	}
	// Queues an error text for the error callback, after whatever was queued before.
	void Error(const std::string &text) { lib->errorLog(text); }
	bool Replied() const { return replied.load(); }
	QEBLibrary &Library() const { return *lib; }

private:
	QEBLibrary *lib;
	std::function<void(Result)> callback;
	std::weak_ptr<const void> owner;
	std::atomic<bool> replied{false};
};

// The one request pattern of every operation: send through the facade's transport; on the network
// thread a handler turns the answer into the caller's result; the result reaches the caller on the
// main thread. A handler that throws (an unreadable body) gives the text "Error deserializing
// response: " with the reason, after the failure value when one is given.
class QebOperation
{
public:
	struct Call
	{
		std::string method;
		std::string path;
		std::optional<QebJson::Json> payload;
		bool ignoreValidationErrors = false;
		bool ignoreNotFoundErrors = true;
	};

	static Call Get(std::string path) { return {"GET", std::move(path), std::nullopt}; }
	static Call Delete(std::string path) { return {"DELETE", std::move(path), std::nullopt}; }
	static Call Post(std::string path, std::optional<QebJson::Json> payload)
	{
		return {"POST", std::move(path), std::move(payload)};
	}
	static Call Put(std::string path, std::optional<QebJson::Json> payload)
	{
		return {"PUT", std::move(path), std::move(payload)};
	}

	// handler: void(const QebWebResponse &, QebReply<Result> &), run on the network thread.
	template <class Result, class Handler>
	static void Send(QEBLibrary *lib, const Call &call, std::function<void(Result)> callback, Handler handler,
					 std::optional<Result> onFailure = std::nullopt)
	{
		QebRequestProvider *transport = lib ? lib->qebRequest.get() : nullptr;
		if (!transport)
			return;
		auto reply = std::make_shared<QebReply<Result>>(lib, std::move(callback), lib->ClientToken());
		transport->request(
			call.method, call.path, call.payload,
			[reply, handler = std::move(handler), onFailure = std::move(onFailure)](const QebWebResponse &response) {
				try
				{
					handler(response, *reply);
				}
				catch (const std::exception &e)
				{
					if (onFailure)
						(*reply)(*onFailure);
					reply->Error(std::string("Error deserializing response: ") + e.what());
				}
			},
			call.ignoreValidationErrors, call.ignoreNotFoundErrors);
	}

	// The common case: in the success range the body read bare as T, otherwise null.
	template <class T>
	static void ReadOnSuccess(QEBLibrary *lib, const Call &call, std::function<void(std::optional<T>)> callback)
	{
		Send<std::optional<T>>(
			lib, call, std::move(callback),
			[](const QebWebResponse &response, QebReply<std::optional<T>> &reply) {
				if (!response.isSuccessful())
					return reply(std::nullopt);
				reply(QebJson::Deserialize<T>(response.responseBody));
			},
			std::optional<T>());
	}

	// In the success range the envelope's data, otherwise null.
	template <class T>
	static void ReadDataOnSuccess(QEBLibrary *lib, const Call &call, std::function<void(std::optional<T>)> callback)
	{
		Send<std::optional<T>>(
			lib, call, std::move(callback),
			[](const QebWebResponse &response, QebReply<std::optional<T>> &reply) {
				if (!response.isSuccessful())
					return reply(std::nullopt);
				auto envelope = QebJson::Deserialize<DataResponse<std::optional<T>>>(response.responseBody);
				reply(std::move(envelope.data));
			},
			std::optional<T>());
	}

	// Whether the status is in the success range; the body is not read.
	static void StatusOnly(QEBLibrary *lib, const Call &call, std::function<void(bool)> callback)
	{
		Send<bool>(
			lib, call, std::move(callback),
			[](const QebWebResponse &response, QebReply<bool> &reply) { reply(response.isSuccessful()); }, false);
	}
};

} // namespace QEB
