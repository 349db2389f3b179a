#pragma once

#include "services/DataResponse.h"
#include "services/QEBDispatcher.h"
#include "services/QEBLibrary.h"
#include "services/QebJson.h"
#include "services/QebRequestProvider.h"
#include "services/QebUrl.h"
#include "services/QebWebResponse.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
	// The default last step of a read: none.
	struct NoAdjustment
	{
		template <class T>
		void operator()(T &) const
		{
		}
	};

	// One request and the rules its answer is judged by.
	struct Call
	{
		using Test = std::function<bool(int32_t status)>;
		using FailureTexts = std::function<std::vector<std::string>(const QebWebResponse &)>;

		std::string method;
		std::string path;
		std::optional<QebJson::Json> payload;
		bool ignoreValidationErrors = false;
		bool ignoreNotFoundErrors = true;
		// The operation's success test: the success range unless the operation names another.
		Test succeeded = &QebWebResponse::IsSuccessStatus;
		// The operation's own error texts for an answer that fails the test, queued before the
		// failure value (the transport's texts follow).
		FailureTexts failureTexts;
		// Texts of the payload masked in every error text while the request lasts (passwords).
		std::vector<std::string> secrets;

		// Only this status counts as success.
		Call &SucceedsOnlyOn(int32_t status)
		{
			succeeded = [status](int32_t answered) { return answered == status; };
			return *this;
		}
		Call &SucceedsWhen(Test test)
		{
			succeeded = std::move(test);
			return *this;
		}
		Call &ReportsFailures(FailureTexts texts)
		{
			failureTexts = std::move(texts);
			return *this;
		}
		Call &Hides(std::string secret)
		{
			secrets.push_back(std::move(secret));
			return *this;
		}
		// The transport reports a 404 answer too.
		Call &ReportsNotFound()
		{
			ignoreNotFoundErrors = false;
			return *this;
		}
	};

	// A service path with the facade's game id between head and tail (percent-encoded); any path
	// without a facade, which sends nothing anyway.
	static std::string GamePath(const QEBLibrary *lib, std::string_view head, std::string_view tail = {})
	{
		return lib ? lib->Path(head, tail) : std::string();
	}
	// The room and invite families' texts for a refusal: "Request failed with status: " with the
	// status, then the body; none for 404.
	static Call::FailureTexts RequestFailedTexts()
	{
		return [](const QebWebResponse &answer) {
			if (answer.StatusCode == QebWebResponse::RESPONSE_NOT_FOUND)
				return std::vector<std::string>();
			return std::vector<std::string>{"Request failed with status: " + std::to_string(answer.StatusCode),
											answer.responseBody};
		};
	}
	// A value placed into a path or query, percent-encoded.
	static std::string Segment(std::string_view value) { return QebUrl::Encode(value); }

	static Call Get(std::string path) { return MakeCall("GET", std::move(path), std::nullopt); }
	static Call Delete(std::string path) { return MakeCall("DELETE", std::move(path), std::nullopt); }
	static Call Post(std::string path, std::optional<QebJson::Json> payload)
	{
		return MakeCall("POST", std::move(path), std::move(payload));
	}
	static Call Put(std::string path, std::optional<QebJson::Json> payload)
	{
		return MakeCall("PUT", std::move(path), std::move(payload));
	}

	// handler: void(const QebWebResponse &, QebReply<Result> &), run on the network thread. An answer
	// without a status (a request the transport refused to send) gives onFailure without the
	// handler, when there is one.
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
			[reply, handler = std::move(handler), onFailure = std::move(onFailure),
			 held = lib->HoldSecrets(call.secrets)](const QebWebResponse &response) {
				if (response.StatusCode == 0 && onFailure)
					return (*reply)(*onFailure);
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

	// When the answer passes the call's test, the body read bare as T and given to `adjust` (on the
	// network thread, before the callback is queued); otherwise the call's failure texts, then null.
	template <class T, class Adjust = NoAdjustment>
	static void ReadOnSuccess(QEBLibrary *lib, const Call &call, std::function<void(std::optional<T>)> callback,
							  Adjust adjust = {})
	{
		Send<std::optional<T>>(
			lib, call, std::move(callback),
			[succeeded = call.succeeded, texts = call.failureTexts,
			 adjust = std::move(adjust)](const QebWebResponse &response, QebReply<std::optional<T>> &reply) {
				if (!succeeded(response.StatusCode))
					return Fail(response, texts, reply, std::optional<T>());
				T value = QebJson::Deserialize<T>(response);
				adjust(value);
				reply(std::move(value));
			},
			std::optional<T>());
	}

	// The same with the envelope {"data": T}: the callback and `adjust` get its data, null included.
	template <class T, class Adjust = NoAdjustment>
	static void ReadDataOnSuccess(QEBLibrary *lib, const Call &call, std::function<void(std::optional<T>)> callback,
								  Adjust adjust = {})
	{
		Send<std::optional<T>>(
			lib, call, std::move(callback),
			[succeeded = call.succeeded, texts = call.failureTexts,
			 adjust = std::move(adjust)](const QebWebResponse &response, QebReply<std::optional<T>> &reply) {
				if (!succeeded(response.StatusCode))
					return Fail(response, texts, reply, std::optional<T>());
				auto envelope = QebJson::Deserialize<DataResponse<std::optional<T>>>(response);
				adjust(envelope.data);
				reply(std::move(envelope.data));
			},
			std::optional<T>());
	}

	// Whether the answer passes the call's test; the body is not read. `onSuccess` runs on the network
	// thread before the callback is queued.
	static void StatusOnly(QEBLibrary *lib, const Call &call, std::function<void(bool)> callback,
						   std::function<void()> onSuccess = {})
	{
		Send<bool>(
			lib, call, std::move(callback),
			[succeeded = call.succeeded, texts = call.failureTexts,
			 onSuccess = std::move(onSuccess)](const QebWebResponse &response, QebReply<bool> &reply) {
				if (!succeeded(response.StatusCode))
					return Fail(response, texts, reply, false);
				if (onSuccess)
					onSuccess();
				reply(true);
			},
			false);
	}

	// Queues the result for the callback without a request, on the next drain, unless the clients
	// are replaced by then.
	template <class Result>
	static void AnswerWithoutRequest(QEBLibrary *lib, std::function<void(Result)> callback, Result result)
	{
		if (!lib || !callback)
			return;
		QebReply<Result>(lib, std::move(callback), lib->ClientToken())(std::move(result));
	}

private:
	static Call MakeCall(std::string method, std::string path, std::optional<QebJson::Json> payload)
	{
		Call call;
		call.method = std::move(method);
		call.path = std::move(path);
		call.payload = std::move(payload);
		return call;
	}

	template <class Result>
	static void Fail(const QebWebResponse &response, const Call::FailureTexts &texts, QebReply<Result> &reply,
					 Result failure)
	{
		if (texts)
			for (const std::string &text : texts(response))
				reply.Error(text);
		reply(std::move(failure));
	}
};

} // namespace QEB
