/*
 * Serves a test's HTTP requests on a background thread: the handler copies what the library
 * received into a Request, Handle records it and runs the current script, and the handler turns
 * the returned Answer into a normal, delayed, dripped or broken-off response. The script and the
 * request list are shared between the test's thread and the server's, so once the server runs they
 * are touched only under lock. The constructor binds the port before it starts the thread and
 * returns when the loop is running; the destructor stops the loop and joins the thread.
 */
#include "LoopbackServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string text)
{
	// The unsigned char parameter matters: tolower has undefined behaviour for a negative char,
	// which a non-ASCII header byte could be.
	std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
	return text;
}

// A throw-away certificate for 127.0.0.1, signed by itself; its PEM text goes to pem.
std::unique_ptr<httplib::Server> SelfSignedServer(bool onlyTls1_1, std::string &pem)
{
	EVP_PKEY *key = EVP_EC_gen("P-256");
	X509 *cert = X509_new();
	// The version field counts from zero, so 2 means X.509 version 3.
	X509_set_version(cert, 2);
	ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
	X509_gmtime_adj(X509_getm_notBefore(cert), 0);
	X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
	X509_set_pubkey(cert, key);
	X509_NAME *name = X509_get_subject_name(cert);
	X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1,
							   -1, 0);
	// Issuer and subject are the same name, and the key that signs is the certificate's own.
	X509_set_issuer_name(cert, name);
	X509_sign(cert, key, EVP_sha256());
	if (BIO *text = BIO_new(BIO_s_mem()))
	{
		PEM_write_bio_X509(text, cert);
		char *data = nullptr;
		const long size = BIO_get_mem_data(text, &data);
		// The memory buffer is not null-terminated and goes away with BIO_free, so it is copied by
		// size first.
		pem.assign(data, static_cast<std::size_t>(size));
		BIO_free(text);
	}
	auto server = std::make_unique<httplib::SSLServer>(cert, key);
	// The server's SSL context holds its own references to the certificate and key, so the local
	// ones can be released here.
	X509_free(cert);
	EVP_PKEY_free(key);
	if (onlyTls1_1)
	{
		SSL_CTX *context = server->ssl_context();
		// OpenSSL 3 refuses TLS 1.1 at its default security level, so capping the version alone
		// would make each handshake fail.
		SSL_CTX_set_security_level(context, 0);
		SSL_CTX_set_min_proto_version(context, TLS1_VERSION);
		SSL_CTX_set_max_proto_version(context, TLS1_1_VERSION);
	}
	return server;
}

} // namespace

std::string LoopbackServer::Request::Header(const std::string &name) const
{
	const auto it = headers.find(Lower(name));
	return it == headers.end() ? std::string() : it->second;
}

std::size_t LoopbackServer::Request::HeaderCount(const std::string &name) const
{
	return headers.count(Lower(name));
}

LoopbackServer::LoopbackServer(Tls tls)
	: server(tls == Tls::none ? std::make_unique<httplib::Server>() : SelfSignedServer(tls == Tls::selfSignedTls1_1, pem)),
	  https(tls != Tls::none)
{
	script = [](const Request &) { return Answer{200, "{}"}; };
	auto handler = [this](const httplib::Request &in, httplib::Response &out) {
		Request request;
		request.method = in.method;
		request.target = in.target;
		request.version = in.version;
		for (const auto &[name, value] : in.headers)
			request.headers.emplace(Lower(name), value);
		request.body = in.body;
		const Answer answer = Handle(request);
		if (answer.delay.count() > 0)
			std::this_thread::sleep_for(answer.delay);
		out.status = answer.status;
		for (const auto &[name, value] : answer.headers)
			out.set_header(name, value);
		if (answer.drip.count() > 0)
		{
			// A piece of 0 bytes would never advance the offset. With 5 bytes and dripBytes 2 the
			// pieces are 2, 2 and 1, at offsets 0, 2 and 4.
			const std::size_t piece = std::max<std::size_t>(1, answer.dripBytes);
			auto drip = [body = answer.body, pause = answer.drip, piece](std::size_t offset, httplib::DataSink &sink) {
				if (offset >= body.size())
				{
					sink.done();
					return true;
				}
				std::this_thread::sleep_for(pause);
				return sink.write(body.data() + offset, std::min(piece, body.size() - offset));
			};
			if (answer.chunked)
				out.set_chunked_content_provider("application/json", drip);
			else
				out.set_content_provider(answer.body.size(), "application/json",
										 [drip](std::size_t offset, std::size_t, httplib::DataSink &sink) {
											 return drip(offset, sink);
										 });
			return;
		}
		if (answer.drop)
		{
			// The length promises 100 bytes more than the body, and the provider fails at once, so
			// the client is cut off while it waits for content, even when the body is empty.
			out.set_content_provider(answer.body.size() + 100, "application/json",
									 [](std::size_t, std::size_t, httplib::DataSink &) { return false; });
			return;
		}
		out.set_content(answer.body, "application/json");
	};
	server->Get(".*", handler);
	server->Post(".*", handler);
	server->Put(".*", handler);
	server->Delete(".*", handler);
	server->Patch(".*", handler);
	port = server->bind_to_any_port("127.0.0.1");
	thread = std::thread([this] { server->listen_after_bind(); });
	// stop() before the loop runs would be lost, and the destructor would wait forever.
	while (!server->is_running())
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer()
{
	server->stop();
	thread.join();
}

std::string LoopbackServer::Url() const
{
	return (https ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port);
}

void LoopbackServer::SetScript(Script newScript)
{
	std::lock_guard guard(lock);
	script = std::move(newScript);
}

void LoopbackServer::AnswerAll(Answer answer)
{
	SetScript([answer](const Request &) { return answer; });
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const
{
	std::lock_guard guard(lock);
	return requests;
}

std::size_t LoopbackServer::RequestCount() const
{
	std::lock_guard guard(lock);
	return requests.size();
}

LoopbackServer::Answer LoopbackServer::Handle(const Request &request)
{
	Script current;
	{
		// The script is copied under the lock but runs outside it, so it may be slow, or call
		// RequestCount or SetScript, without deadlocking. Its own request is already counted by
		// then.
		std::lock_guard guard(lock);
		requests.push_back(request);
		current = script;
	}
	return current(request);
}
